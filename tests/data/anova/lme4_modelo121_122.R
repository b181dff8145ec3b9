# Expected numbers of the generic models with one fixed and one (model 121)
# or two (model 122) random effects on unbalanced trials, from an
# independent mixed-model package.
# Run from this folder:  Rscript lme4_modelo121_122.R
# Writes modelo121.txt (record, random effect 1, fixed level, tree, trait)
# and modelo122.txt (record, random effect 1, fixed level, random effect 2,
# tree, trait), in the engine's data layouts, and prints the REML
# components, the fixed levels' means and the BLUPs of random effect 1
# that the test keeps as constants.
suppressMessages(library(lme4))
set.seed(20261224)
controle <- lmerControl(optimizer = "bobyqa", optCtrl = list(rhoend = 1e-12, maxfun = 1e6))

imprimir <- function(m, d, nomes) {
  vc <- as.data.frame(VarCorr(m))
  for (k in seq_along(nomes)) cat(sprintf("%-6s %.10f\n", nomes[k], vc$vcov[vc$grp == names(nomes)[k]]))
  # Each fixed level's mean (treatment contrasts: intercept plus the level's contrast).
  b <- fixef(m)
  medias <- b[1] + c(0, b[-1])
  names(medias) <- levels(d$fixo)
  for (k in seq_along(medias)) cat(sprintf("B %s %.10f\n", names(medias)[k], medias[k]))
  cat(sprintf("media %.10f\n", mean(medias)))
  re <- ranef(m)$e1
  o <- order(-re[, 1])
  for (k in o) cat(sprintf("%s %.10f\n", rownames(re)[k], re[k, 1]))
}

# Model 121: 3 fixed levels x 10 levels of random effect 1, 0 to 3 records
# per cell.
e1 <- rnorm(10, 0, 1.5)
ef <- c(0, 2, -1)
linhas <- list()
for (l in 1:3) for (k in 1:10) {
  n <- sample(0:3, 1)
  for (i in seq_len(n))
    linhas[[length(linhas) + 1]] <- data.frame(e1 = sprintf("E%02d", k), fixo = c("FA", "FB", "FC")[l],
                                               y = round(30 + ef[l] + e1[k] + rnorm(1, 0, 1.2), 4))
}
d <- do.call(rbind, linhas)
d$fixo <- factor(d$fixo)
d$registro <- paste0("R", seq_len(nrow(d)))
write.table(data.frame(d$registro, d$e1, d$fixo, 1, sprintf("%.4f", d$y)), "modelo121.txt",
            quote = FALSE, row.names = FALSE, col.names = c("Registro", "Efeito1", "Fixo", "Arvore", "Peso"))
cat(sprintf("modelo121 N %d\n", nrow(d)))
m <- lmer(y ~ fixo + (1 | e1), data = d, REML = TRUE, control = controle)
imprimir(m, d, c(e1 = "V1", Residual = "Ve"))

# Model 122: 3 fixed levels, 4 levels of random effect 2 within each fixed
# level (12 codes), 8 levels of random effect 1 crossed with them, a record
# in about seven cells of ten.
e1 <- rnorm(8, 0, 1.3)
e2 <- rnorm(12, 0, 0.9)
linhas <- list()
for (l in 1:3) for (p in 1:4) for (k in 1:8) {
  if (runif(1) < 0.7) {
    q <- (l - 1) * 4 + p
    linhas[[length(linhas) + 1]] <- data.frame(e1 = sprintf("E%02d", k), fixo = c("FA", "FB", "FC")[l],
                                               e2 = sprintf("P%02d", q),
                                               y = round(50 + ef[l] + e1[k] + e2[q] + rnorm(1, 0, 1), 4))
  }
}
d <- do.call(rbind, linhas)
d$fixo <- factor(d$fixo)
d$registro <- paste0("R", seq_len(nrow(d)))
write.table(data.frame(d$registro, d$e1, d$fixo, d$e2, 1, sprintf("%.4f", d$y)), "modelo122.txt",
            quote = FALSE, row.names = FALSE, col.names = c("Registro", "Efeito1", "Fixo", "Efeito2", "Arvore", "Peso"))
cat(sprintf("modelo122 N %d\n", nrow(d)))
m <- lmer(y ~ fixo + (1 | e1) + (1 | e2), data = d, REML = TRUE, control = controle)
imprimir(m, d, c(e1 = "V1", e2 = "V2", Residual = "Ve"))
