# Expected numbers of the tests of half-sib progenies of several populations
# (models 5 and 14) from an independent mixed-model package.
# Run from this folder:  Rscript lme4_procedencias.R
# The trial of model 5: 5 populations of 2 families each, 2 blocks, one plot
# per family and block, 3 plants per plot:
#   y = 20 + block + population + family + plot + within-plot deviation,
# drawn once from a fixed seed and written with 4 decimals. The trial of
# model 14: the same populations and families at 2 locations of 2 blocks
# each, 2 plants per plot, with a family-by-location effect.
# Writes procedencias05.txt (record, family, block, plot, population, tree,
# trait) and procedencias14.txt (record, family, block, plot, population,
# family-by-location cell, tree, trait), and prints the REML components and
# solutions of model 5 and the solutions of both models with given
# components, which the tests keep as constants.
suppressMessages(library(lme4))
set.seed(13)
pops <- paste0("P", 1:5)
efPop <- c(1.5, -1, 0.5, -2, 1)
linhas <- list()
for (p in 1:5) for (j in 1:2) {
  fam <- paste0("F", p, j)
  ef <- rnorm(1, 0, 1.2)
  for (b in 1:2) {
    pc <- rnorm(1, 0, 0.6)
    for (a in 1:3) {
      y <- 20 + c(-1, 1)[b] + efPop[p] + ef + pc + rnorm(1, 0, 2.5)
      linhas[[length(linhas) + 1]] <- data.frame(fam = fam, bloco = paste0("B", b), parc = paste0(fam, "B", b),
                                                 pop = pops[p], arv = a, y = round(y, 4))
    }
  }
}
d <- do.call(rbind, linhas)
d$registro <- paste0("R", seq_len(nrow(d)))
write.table(data.frame(d$registro, d$fam, d$bloco, d$parc, d$pop, d$arv, sprintf("%.4f", d$y)),
            "procedencias05.txt", quote = FALSE, row.names = FALSE,
            col.names = c("Planta", "Familia", "Bloco", "Parcela", "Procedencia", "Arvore", "Altura"))
ctl <- lmerControl(optimizer = "bobyqa", optCtrl = list(rhoend = 1e-14, maxfun = 1e6))
mostrar <- function(m) {
  vc <- as.data.frame(VarCorr(m))
  for (g in vc$grp) cat(sprintf("var %-8s %.10f\n", g, vc$vcov[vc$grp == g]))
  b <- fixef(m)
  for (n in names(b)) cat(sprintf("fixo %-8s %.10f\n", n, b[n]))
  re <- ranef(m)
  for (g in names(re)) for (n in rownames(re[[g]])) cat(sprintf("ranef %-5s %-6s %.10f\n", g, n, re[[g]][n, 1]))
}
# Model 5: blocks fixed; families (a record loads 0.5 A, so var(fam) = Va/4),
# plots and populations random.
cat("modelo 5\n")
mostrar(lmer(y ~ 0 + bloco + (1 | fam) + (1 | parc) + (1 | pop), data = d, REML = TRUE, control = ctl))
# One solution of the mixed-model equations with given components.
resolver <- function(d, X, Zs, vars, R) {
  Z <- do.call(cbind, Zs)
  G <- diag(unlist(mapply(function(z, v) rep(v, ncol(z)), Zs, vars)))
  C <- rbind(cbind(crossprod(X), crossprod(X, Z)), cbind(crossprod(Z, X), crossprod(Z) + R * solve(G)))
  s <- solve(C, c(crossprod(X, d$y), crossprod(Z, d$y)))
  nomes <- c(colnames(X), colnames(Z))
  for (k in seq_along(s)) cat(sprintf("solucao %-8s %.10f\n", nomes[k], s[k]))
}
# Model 5 with h2 0.4, c2 0.05, c21 0.05 and phenotypic variance 10
# (records 7, 8, 9 and 17): Va 4, Vparc 0.5, Vproc 0.5, residual
# 10·(1 - 0.25·0.4 - 0.05 - 0.05) = 8.
cat("modelo 5, proporcoes dadas\n")
resolver(d, model.matrix(~ 0 + bloco, d),
         list(0.5 * model.matrix(~ 0 + fam, d), model.matrix(~ 0 + parc, d), model.matrix(~ 0 + pop, d)),
         c(4, 0.5, 0.5), 8)
# Model 14's trial.
set.seed(14)
linhas <- list()
for (p in 1:5) for (j in 1:2) {
  fam <- paste0("F", p, j)
  ef <- rnorm(1, 0, 1.2)
  for (l in 1:2) {
    fl <- rnorm(1, 0, 0.7)
    for (b in 1:2) {
      pc <- rnorm(1, 0, 0.6)
      for (a in 1:2) {
        y <- 20 + c(-1, 1, 0.5, 2)[(l - 1) * 2 + b] + efPop[p] + ef + fl + pc + rnorm(1, 0, 2.5)
        linhas[[length(linhas) + 1]] <- data.frame(fam = fam, bloco = paste0("L", l, "B", b),
                                                   parc = paste0(fam, "L", l, "B", b), pop = pops[p],
                                                   cel = paste0(fam, "L", l), arv = a, y = round(y, 4))
      }
    }
  }
}
e <- do.call(rbind, linhas)
e$registro <- paste0("R", seq_len(nrow(e)))
write.table(data.frame(e$registro, e$fam, e$bloco, e$parc, e$pop, e$cel, e$arv, sprintf("%.4f", e$y)),
            "procedencias14.txt", quote = FALSE, row.names = FALSE,
            col.names = c("Planta", "Familia", "Bloco", "Parcela", "Procedencia", "Celula", "Arvore", "Altura"))
# Model 14 with h2 0.4, c2 0.05, c21 0.05, c22 0.1 and phenotypic variance
# 10: Va 4, Vparc 0.5, Vproc 0.5, Vint 1, residual 10·(1 - 0.1 - 0.2) = 7.
cat("modelo 14, proporcoes dadas\n")
resolver(e, model.matrix(~ 0 + bloco, e),
         list(0.5 * model.matrix(~ 0 + fam, e), model.matrix(~ 0 + parc, e), model.matrix(~ 0 + pop, e),
              model.matrix(~ 0 + cel, e)),
         c(4, 0.5, 0.5, 1), 7)
