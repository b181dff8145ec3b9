# Expected numbers of the lattice half-sib progeny tests (models 6 and 15)
# from an independent mixed-model package.
# Run from this folder:  Rscript lme4_latice.R
# The trial: 4 families in 2 replicates, 2 plants of a family per replicate,
# y = 20 + replicate + family + family-by-replicate + within-plot deviation
# with replicate (-1, 1), family (2.5, 1, -1.5, -2), interaction +-1.5 and
# deviations +-1 or +-3 (the balanced full-sib trial whose ANOVA gives
# Vg 1.5, Vparc 1 and Vdentro 10). Each replicate is split into two
# incomplete blocks of two families (a 2 x 2 lattice): replicate 1 {F1, F2}
# {F3, F4}, replicate 2 {F1, F3} {F2, F4}.
# Writes latice06.txt (record, family, replicate, plot, incomplete block,
# tree, trait: model 6), latice15.txt (record, family, replicate, incomplete
# block, tree, trait: model 15, one plant per plot) and latice10.txt (record,
# family, replicate, incomplete block, family-by-replicate cell, tree, trait:
# model 10, each replicate at a location of its own; its cells are model 6's
# plots, so its fit is model 6's with the two random terms' roles swapped)
# and prints the REML components and the solutions the test keeps as
# constants.
suppressMessages(library(lme4))
familia <- c(2.5, 1, -1.5, -2)
interacao <- c(1.5, -1.5, 1.5, -1.5)
repeticao <- c(-1, 1)
desvio <- c(1, 3, 3, 1, 1, 3, 3, 1)
blocoIncompleto <- function(f, r) if (r == 1) (if (f <= 2) 1 else 2) else (if (f %in% c(1, 3)) 3 else 4)
linhas <- list()
k <- 0
for (f in 1:4) for (r in 1:2) {
  k <- k + 1
  p <- 20 + repeticao[r] + familia[f] + (if (r == 1) interacao[f] else -interacao[f])
  for (a in 1:2) {
    linhas[[length(linhas) + 1]] <- data.frame(fam = paste0("F", f), rep = paste0("R", r),
                                               parc = paste0("F", f, "R", r),
                                               ib = paste0("I", blocoIncompleto(f, r)), arv = a,
                                               y = p + (if (a == 1) desvio[k] else -desvio[k]))
  }
}
d <- do.call(rbind, linhas)
d$registro <- paste0("P", seq_len(nrow(d)))
write.table(data.frame(d$registro, d$fam, d$rep, d$parc, d$ib, d$arv, sprintf("%.4f", d$y)), "latice06.txt",
            quote = FALSE, row.names = FALSE,
            col.names = c("Planta", "Familia", "Rep", "Parcela", "Bloco", "Arvore", "Altura"))
write.table(data.frame(d$registro, d$fam, d$rep, d$ib, d$arv, sprintf("%.4f", d$y)), "latice15.txt",
            quote = FALSE, row.names = FALSE,
            col.names = c("Planta", "Familia", "Rep", "Bloco", "Arvore", "Altura"))
write.table(data.frame(d$registro, d$fam, d$rep, d$ib, d$parc, d$arv, sprintf("%.4f", d$y)), "latice10.txt",
            quote = FALSE, row.names = FALSE,
            col.names = c("Planta", "Familia", "Rep", "Bloco", "Celula", "Arvore", "Altura"))
ctl <- lmerControl(optimizer = "bobyqa", optCtrl = list(rhoend = 1e-14, maxfun = 1e6))
mostrar <- function(m) {
  vc <- as.data.frame(VarCorr(m))
  for (g in vc$grp) cat(sprintf("var %-8s %.10f\n", g, vc$vcov[vc$grp == g]))
  b <- fixef(m)
  for (n in names(b)) cat(sprintf("fixo %-8s %.10f\n", n, b[n]))
  re <- ranef(m)
  for (g in names(re)) for (n in rownames(re[[g]])) cat(sprintf("ranef %-5s %-6s %.10f\n", g, n, re[[g]][n, 1]))
}
# Model 6: replicates fixed; families (loading 0.5 A, so var(fam) = Va/4),
# plots and incomplete blocks random.
cat("modelo 6\n")
mostrar(lmer(y ~ 0 + rep + (1 | fam) + (1 | parc) + (1 | ib), data = d, REML = TRUE, control = ctl))
# Model 15: replicates fixed; families and incomplete blocks random.
cat("modelo 15\n")
mostrar(lmer(y ~ 0 + rep + (1 | fam) + (1 | ib), data = d, REML = TRUE, control = ctl))
# Model 6 with given proportions h2 0.4, c2 0.1, c21 0.05 and phenotypic
# variance 10 (records 7, 8, 9 and 17): Va = 4, Vparc = 1, Vbloc = 0.5 and the
# residual 10·(1 - 0.25·0.4 - 0.1 - 0.05) = 7.5; one solution of the
# mixed-model equations with these components (a record loads 0.5·A).
cat("modelo 6, proporcoes dadas\n")
X <- model.matrix(~ 0 + rep, d)
Z <- cbind(0.5 * model.matrix(~ 0 + fam, d), model.matrix(~ 0 + parc, d), model.matrix(~ 0 + ib, d))
G <- diag(c(rep(4, 4), rep(1, 8), rep(0.5, 4)))
R <- 7.5
C <- rbind(cbind(crossprod(X), crossprod(X, Z)), cbind(crossprod(Z, X), crossprod(Z) + R * solve(G)))
s <- solve(C, c(crossprod(X, d$y), crossprod(Z, d$y)))
nomes <- c(colnames(X), colnames(Z))
for (k in seq_along(s)) cat(sprintf("solucao %-8s %.10f\n", nomes[k], s[k]))
